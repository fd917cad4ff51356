; The menu cartridge's menu: ROML of bank 0, started by the boot code in
; 16K mode (ROML at $8000, ROMH at $A000, I/O, the KERNAL unused). It reads
; the directory at $A000 (ROMH bank 0 offset 0: 24-byte entries, ended by
; an entry whose type is $1F) and the title after "EF-Name:" at $BB08, shows
; them and starts the chosen entry. One entry starts at once, without the
; menu. It needs neither the KERNAL nor interrupts: it sets the VIC and
; reads the keyboard matrix itself, and times keys by the raster.
;
; Remake src/menu/menu_code.cpp with scripts/assemble_menu.sh.

        .setcpu "6502"
        .include "c64.inc"

        .import __MENUSTUB_LOAD__, __MENUSTUB_RUN__, __MENUSTUB_SIZE__
        .export directory, title, entry_size

directory   = $A000
title       = $BB08
entry_size  = 24
entry_flags = 16                ; $60 plus the type
entry_bank  = 17
entry_offset = 19
entry_size_at = 21              ; the file's size, with its load address, for a program
type_mask   = $1F
type_end    = $1F               ; an erased entry's type
type_program = $01
type_8k     = $10
type_16k    = $11
type_ultimax = $12              ; $12 with ROML and ROMH, $13 with ROMH only
type_ultimax_romh = $13
most_entries = 255

screen      = $0400
title_row   = 1
first_row   = 3
rows        = 20                ; names on the screen at a time
name_column = 12
name_length = 16
border_colour = $0B
background_colour = $00
title_colour = $07
name_colour = $01
reverse     = $80

frame_line  = 250               ; a raster line that comes once a frame
press_frames = 2                ; a key seen this many frames running counts
release_frames = 2              ; and counts again after this many without it
repeat_frames = 25              ; held this long, it repeats
repeat_every = 5

; The KERNAL's and BASIC's set-up, and the zero page that LOAD and RUN set.
ioinit  = $FDA3
ramtas  = $FD50
restor  = $FD15
cint    = $FF5B
basic_vectors = $E453
basic_zero_page = $E3BF
basic_new = $A644
runc    = $A659
linkprg = $A533
newstt  = $A7AE

text_start = $2B
variables_start = $2D
load_end = $AE
device  = $BA
from    = $AC

key_none    = 0
key_down    = 1
key_up      = 2
key_start   = 3

        .zeropage
count:      .res 1              ; entries in the directory
selected:   .res 1
top:        .res 1              ; the entry on the first name row
entry:      .res 2              ; an entry's address
cell:       .res 2              ; a screen cell's address
index:      .res 1
rows_left:  .res 1
highlight:  .res 1
double:     .res 2
key:        .res 1              ; the key of the last frames
held:       .res 1              ; frames it has been seen
quiet:      .res 1              ; frames without a key
armed:      .res 1              ; the next key press counts
acted:      .res 1              ; the held key has counted
column0:    .res 1
column1:    .res 1
column6:    .res 1

        .segment "HEADER"       ; $8000: the C64's reset button comes back here too
        .word cold, cold
        .byte $C3, $C2, $CD, $38, $30

        .segment "MENU"

cold:   sei
        cld
        ldx #$FF
        txs
        lda #$2F
        sta cpu_direction
        lda #$37
        sta cpu_port
        lda #mode_16k
        sta control_register
        jsr set_up_chips
        jsr count_entries
        lda #0
        sta selected
        sta top
        lda count
        cmp #1
        bne menu
        jmp start_selected      ; one entry: no menu

menu:   jsr show_screen
        jsr draw_names
        lda #0
        sta key
        sta held
        sta quiet
        sta armed               ; a key held since power-on counts after its release
        sta acted
frame:  jsr wait_frame
        jsr read_keys
        bne pressed
        inc quiet
        lda quiet
        cmp #release_frames
        bcc frame
        lda #release_frames
        sta quiet
        lda #1
        sta armed
        lda #0
        sta acted
        sta key
        sta held
        beq frame

pressed:
        ldx #0
        stx quiet
        cmp key
        beq same
        sta key
        stx held
same:   inc held
        lda armed
        beq repeat
        lda held
        cmp #press_frames
        bcc frame
        lda #0
        sta armed
        lda #1
        sta acted
        jsr act
        jmp frame
repeat: lda acted
        beq frame
        lda key
        cmp #key_start
        beq frame               ; a start never repeats
        lda held
        cmp #repeat_frames
        bcc frame
        lda #repeat_frames - repeat_every
        sta held
        jsr act
        jmp frame

; The key in `key`, once.
act:    lda key
        cmp #key_start
        bne move
        lda count
        beq acted_on
        jmp start_selected
move:   ldx selected
        cmp #key_up
        beq up
        inx
        cpx count
        bcs acted_on            ; the last stays selected
        bcc moved
up:     txa
        beq acted_on            ; so does the first
        dex
moved:  stx selected
        txa
        cmp top
        bcs below_top
        sta top                 ; up past the first row: scroll
        jmp draw_names
below_top:
        sec
        sbc top
        cmp #rows
        bcc redraw
        txa                     ; down past the last row: scroll
        sec
        sbc #rows - 1
        sta top
redraw: jmp draw_names
acted_on:
        rts

; The VIC in text mode with the screen at $0400 and the character ROM's
; upper case, in its bank 0; the CIAs' interrupts off and CIA 1's ports
; set for the keyboard.
set_up_chips:
        lda #$7F
        sta cia1_icr
        sta cia2_icr
        ldx #$FF
        stx cia1_ddra
        stx cia1_pra
        inx
        stx cia1_ddrb
        lda #$3F
        sta cia2_ddra
        lda #$07                ; the VIC's bank 0
        sta cia2_pra
        lda #0
        sta vic_sprites
        sta vic_irq_enable
        lda #$0B                ; display off while the screen is made
        sta vic_control_1
        lda #$08
        sta vic_control_2
        lda #$14
        sta vic_memory
        rts

; The number of entries before the first whose type is $1F, at most 255.
count_entries:
        lda #<directory
        sta entry
        lda #>directory
        sta entry + 1
        ldx #0
@next:  ldy #entry_flags
        lda (entry),y
        and #type_mask
        cmp #type_end
        beq @done
        inx
        cpx #most_entries
        beq @done
        jsr next_entry
        jmp @next
@done:  stx count
        rts

next_entry:
        clc
        lda entry
        adc #entry_size
        sta entry
        bcc @same
        inc entry + 1
@same:  rts

; entry = the address of entry A: directory + A * 24.
entry_at:
        ldx #0
        stx entry + 1
        asl
        rol entry + 1
        asl
        rol entry + 1
        asl
        rol entry + 1
        sta entry               ; A * 8
        asl
        sta double
        lda entry + 1
        rol
        sta double + 1          ; A * 16
        clc
        lda entry
        adc double
        sta entry
        lda entry + 1
        adc double + 1
        adc #>directory
        sta entry + 1
        rts

; The screen cleared, its colours, the title, and the display on.
show_screen:
        lda #border_colour
        sta vic_border
        lda #background_colour
        sta vic_background
        ldx #0
@clear: lda #' '
        sta screen,x
        sta screen + $100,x
        sta screen + $200,x
        sta screen + $2E8,x
        lda #name_colour
        sta colour_ram,x
        sta colour_ram + $100,x
        sta colour_ram + $200,x
        sta colour_ram + $2E8,x
        inx
        bne @clear
        ldx #name_length - 1
@title: lda title,x
        jsr screen_code
        sta screen + title_row * 40 + name_column,x
        lda #title_colour
        sta colour_ram + title_row * 40 + name_column,x
        dex
        bpl @title
        lda #$1B                ; display on, text, 25 rows
        sta vic_control_1
        rts

; The rows of names from `top`, the selected one reversed.
draw_names:
        lda top
        sta index
        jsr entry_at
        lda #<(screen + first_row * 40 + name_column)
        sta cell
        lda #>(screen + first_row * 40 + name_column)
        sta cell + 1
        lda #rows
        sta rows_left
@row:   ldx #0
        lda index
        cmp selected
        bne @plain
        ldx #reverse
@plain: stx highlight
        ldy #0
@cell:  lda index
        cmp count
        bcs @blank
        lda (entry),y
        jsr screen_code
        ora highlight
        jmp @put
@blank: lda #' '
@put:   sta (cell),y
        iny
        cpy #name_length
        bne @cell
        inc index
        jsr next_entry
        clc
        lda cell
        adc #40
        sta cell
        bcc @down
        inc cell + 1
@down:  dec rows_left
        bne @row
        rts

; The screen code of PETSCII A: 0 (padding) a space, anything that a
; screen cannot show as itself a question mark.
screen_code:
        cmp #0
        beq @space
        cmp #$20
        bcc @unknown
        cmp #$40
        bcc @same               ; $20-$3F: space, digits, signs
        cmp #$60
        bcc @less_40            ; $40-$5F: @, A-Z, [ ] ...
        cmp #$80
        bcc @less_20            ; $60-$7F: graphics
        cmp #$A0
        bcc @unknown            ; control codes
        cmp #$C0
        bcc @less_40            ; $A0-$BF
        sec
        sbc #$80                ; $C0-$FF
        rts
@less_20:
        sec
        sbc #$20
        rts
@less_40:
        sec
        sbc #$40
@same:  rts
@space: lda #' '
        rts
@unknown:
        lda #'?'
        rts

; Until the raster comes to frame_line again.
wait_frame:
@leave: lda vic_raster
        cmp #frame_line
        beq @leave
@come:  lda vic_raster
        cmp #frame_line
        bne @come
        rts

; A = the key held, with its flags: key_start for RETURN or F1, key_up for
; CRSR DOWN with either SHIFT, key_down for CRSR DOWN, else key_none.
read_keys:
        lda #column_0
        sta cia1_pra
        lda cia1_prb
        sta column0
        lda #column_1
        sta cia1_pra
        lda cia1_prb
        sta column1
        lda #column_6
        sta cia1_pra
        lda cia1_prb
        sta column6
        lda #$FF
        sta cia1_pra
        lda column0
        and #row_1 | row_4
        cmp #row_1 | row_4
        bne @start
        lda column0
        and #row_7
        bne @none
        lda column1
        and #row_7
        beq @up
        lda column6
        and #row_4
        beq @up
        lda #key_down
        rts
@up:    lda #key_up
        rts
@start: lda #key_start
        rts
@none:  lda #key_none
        rts

; The selected entry started: a cartridge in its bank and mode through its
; own start, a program loaded and run. An entry of no known type is not
; started.
start_selected:
        lda selected
        jsr entry_at
        ldx #0
@copy:  lda __MENUSTUB_LOAD__,x
        sta __MENUSTUB_RUN__,x
        inx
        cpx #<__MENUSTUB_SIZE__
        bne @copy
        ldy #entry_bank
        lda (entry),y
        sta cartridge_bank + 1
        ldy #entry_flags
        lda (entry),y
        and #type_mask
        ldx #mode_8k
        cmp #type_8k
        beq start_cartridge
        ldx #mode_16k
        cmp #type_16k
        beq start_cartridge
        ldx #mode_ultimax
        cmp #type_ultimax
        beq start_cartridge
        cmp #type_ultimax_romh
        beq start_cartridge
        cmp #type_program
        beq start_program
        rts

; The chips as a reset leaves them, the display off, then the stub.
start_cartridge:
        stx cartridge_mode + 1
        lda #0
        sta vic_control_1
        sta cia1_ddra
        sta cia1_ddrb
        sta cia2_ddra
        jmp run_cartridge

start_program:
        ldy #entry_bank
        lda (entry),y
        sta stream_bank
        ldy #entry_offset
        lda (entry),y
        sta program_from
        iny
        lda (entry),y
        clc
        adc #$80                ; ROML of the bank
        sta program_from + 1
        ldy #entry_size_at      ; bytes after the load address: size - 2
        sec
        lda (entry),y
        sbc #2
        sta program_body
        iny
        lda (entry),y
        sbc #0
        sta program_body + 1
        jmp run_program

; Back in bank 0 after the KERNAL's and BASIC's set-up: the load address
; and then the bytes copied, and the state that LOAD and RUN leave.
load_program:
        lda program_from
        sta from
        lda program_from + 1
        sta from + 1
        lda #<load_address
        sta load_end
        lda #>load_address
        sta load_end + 1
        lda #2
        sta left
        lda #0
        sta left + 1
        jsr copy
        lda load_address
        sta load_end
        lda load_address + 1
        sta load_end + 1
        lda program_body
        sta left
        lda program_body + 1
        sta left + 1
        jsr copy
        lda #$37
        sta cpu_port
        lda #<$0801
        sta text_start
        lda #>$0801
        sta text_start + 1
        lda load_end
        sta variables_start
        lda load_end + 1
        sta variables_start + 1
        lda #8
        sta device
        lda vic_control_1
        ora #$10
        sta vic_control_1
        jmp run_loaded

        .segment "MENUSTUB"     ; runs at $DF00

; Bank and mode set, the CPU port's direction register back at 0 as at
; power-on, then the start that the cartridge's hardware gives it: the
; KERNAL's reset for 8K and 16K (it finds CBM80 at $8004), the cartridge's
; own reset vector for Ultimax.
run_cartridge:
cartridge_bank:
        lda #0
        sta bank_register
cartridge_mode:
        lda #0
        sta control_register
        lda #0
        sta cpu_direction
        jmp (reset_vector)

; With the cartridge off: the KERNAL's and BASIC's set-up, as at power-on
; without a cartridge (the top of BASIC's memory $A000). Then, from bank 0
; (load_program), the program's bytes from its bank and offset, as one
; stream through the banks' 16 KiB in 16K mode, to RAM at its load
; address (writes under a ROM reach the RAM); the state that LOAD and RUN
; leave; and the program run with the cartridge off.

run_program:
        ldx #$FF
        txs
        lda #mode_off
        sta control_register
        jsr ioinit
        jsr ramtas
        jsr restor
        jsr cint
        jsr basic_vectors
        jsr basic_zero_page
        jsr basic_new
        lda #mode_16k           ; bank 0: the menu again
        sta control_register
        jmp load_program

; `left` bytes of the stream from its bank at `from` to RAM at `load_end`,
; both moved on; then bank 0 again. In chunks that end at the end of a
; page of the stream, so that the bank changes only between chunks, at
; $C000.
copy:   lda stream_bank
        sta bank_register
copy_chunk:
        lda left
        ora left + 1
        beq copy_done
        sec
        lda #0
        sbc from                ; to the page's end: 1-255, 0 for 256
        sta chunk
        ldx left + 1
        bne copy_sized          ; 256 or more left
        ldx left
        cmp #0
        beq copy_fewer
        cpx chunk
        bcs copy_sized
copy_fewer:
        stx chunk
copy_sized:
        ldy #0
copy_byte:
        lda (from),y
        sta (load_end),y
        iny
copy_compare:
        cpy #0                  ; the chunk's size, written there
        bne copy_byte
        lda chunk
        beq copy_page
        clc
        adc from
        sta from
        bcc copy_to
        inc from + 1
copy_to:
        clc
        lda chunk
        adc load_end
        sta load_end
        bcc copy_left
        inc load_end + 1
copy_left:
        sec
        lda left
        sbc chunk
        sta left
        bcs copy_bank
        dec left + 1
        bcc copy_bank
copy_page:
        inc from + 1
        inc load_end + 1
        dec left + 1
copy_bank:
        lda from + 1
        cmp #$C0
        bne copy_chunk
        lda #$80
        sta from + 1
        inc stream_bank
        lda stream_bank
        sta bank_register
        jmp copy_chunk
copy_done:
        lda #0
        sta bank_register
        rts

; The cartridge off, interrupts on, and the program run: at $0801 as RUN
; does, elsewhere as SYS.
run_loaded:
        lda #mode_off
        sta control_register
        cli
        lda load_address
        cmp #<$0801
        bne sys
        lda load_address + 1
        cmp #>$0801
        bne sys
        jsr runc
        jsr linkprg
        jmp newstt
sys:    jmp (load_address)

chunk = copy_compare + 1
stream_bank:  .byte 0
left:         .word 0
load_address: .word 0
program_from: .word 0
program_body: .word 0
