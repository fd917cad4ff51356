; The menu cartridge's menu: ROML of bank 0, started by the boot code in
; 16K mode (ROML at $8000, ROMH at $A000, I/O, the KERNAL for RESTORE's
; way to the NMI vector). It reads the directory at $A000 (ROMH bank 0
; offset 0: 24-byte entries, ended by an entry whose type is $1F), the rest
; of each name from the table at $9000 (16 bytes an entry) and the title
; after "EF-Name:" at $BB08, shows them a screen at a time and starts the
; chosen entry. One entry starts at once, without the menu. It needs no
; interrupts: it sets the VIC and reads the keyboard matrix itself, and
; times keys by the raster.
;
; Remake src/menu/menu_code.cpp with scripts/assemble_menu.sh.

        .setcpu "6502"
        .include "c64.inc"

        .import __MENUSTUB_LOAD__, __MENUSTUB_RUN__, __MENUSTUB_SIZE__
        .export directory, title, title_length, entry_size, entry_name, name_length, entry_flags, entry_bank
        .export entry_offset, entry_size_at, flags_base, type_mask, type_end, type_program, type_8k, type_16k
        .export type_ultimax, type_ultimax_romh, most_entries, long_names, long_name_size, name_most
        .export nmi_return

; The directory: an entry of 24 bytes per file.
directory   = $A000
entry_size  = 24
entry_name  = 0                 ; name_length bytes, PETSCII, padded with 0
name_length = 16
entry_flags = 16                ; flags_base plus the type
entry_bank  = 17
entry_offset = 19
entry_size_at = 21              ; the file's size, with its load address, for a program
flags_base  = $60
type_mask   = $1F
type_end    = $1F               ; an erased entry's type
type_program = $01
type_8k     = $10
type_16k    = $11
type_ultimax = $12              ; $12 with ROML and ROMH, $13 with ROMH only
type_ultimax_romh = $13
most_entries = 255

; The rest of each name after its first 16 characters: long_name_size
; bytes an entry, in the directory's order, padded with 0.
long_names  = $9000
long_name_size = 16
name_most   = name_length + long_name_size

title       = $BB08             ; after "EF-Name:"
title_length = 16

screen      = $0400
title_row   = 0
first_row   = 2
rows        = 20                ; entries on the screen at a time
position_row = 23               ; "21-40 OF 120"
keys_row    = 24
name_column = 2
kind_column = 35
line_end    = 39
border_colour = $0B
background_colour = $00
title_colour = $07
name_colour = $01
footer_colour = $0F
reverse     = $80
vic_last    = $2E               ; the VIC's registers $D000-$D02E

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
ready   = $A474

text_start = $2B
variables_start = $2D
load_end = $AE
device  = $BA
from    = $AC
sys_a   = $030C                 ; what SYS loads into A, X, Y and P
sys_x   = $030D
sys_y   = $030E
sys_p   = $030F
basic_stack = $FB               ; the stack pointer that BASIC's cold start leaves

; A row of the table of kinds: the type, the mode, the word on the screen.
kind_type = 0
kind_mode = 1
kind_word = 2
kind_size = 5

; What read_keys gives: none, a key that moves or leaves, or the PETSCII
; code of a letter or digit.
key_none    = 0
key_down    = 1
key_up      = 2
key_right   = 3
key_left    = 4
key_home    = 5
key_start   = 6
key_stop    = 7

        .zeropage
count:      .res 1              ; entries in the directory
selected:   .res 1
top:        .res 1              ; the entry on the first row
entry:      .res 2              ; an entry's address
rest:       .res 2              ; its name's rest in long_names, less 16
cell:       .res 2              ; a row's first cell
name_cell:  .res 2              ; its name's first cell
index:      .res 1
rows_left:  .res 1
highlight:  .res 1
double:     .res 2
key:        .res 1              ; the key of the last frames
held:       .res 1              ; frames it has been seen
quiet:      .res 1              ; frames without a key
armed:      .res 1              ; the next key press counts
acted:      .res 1              ; the held key has counted
matrix:     .res 8              ; the keyboard's rows, a column each
bits:       .res 1
shifted:    .res 1
wanted:     .res 1
tries:      .res 1
number:     .res 1
power:      .res 1
leading:    .res 1
shown_top:  .res 1              ; top and selected as the rows were last drawn
shown_selected: .res 1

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
        lda #0
        sta selected
        sta top
        lda #2                  ; one entry, or more?
        jsr count_entries
        lda count
        cmp #1
        bne menu
        jmp start_selected      ; one entry: no menu

menu:   jsr show_screen         ; the display on before the entries are counted
        lda #most_entries
        jsr count_entries
        jsr draw_list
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
        cmp #key_stop
        beq frame
        lda held
        cmp #repeat_frames
        bcc frame
        lda #repeat_frames - repeat_every
        sta held
        jsr act
        jmp frame

; The key in `key`, once.
act:    lda key
        cmp #key_stop
        bne @entries
        jmp start_basic
@entries:
        ldx count
        beq done                ; no entry to select
        ldx selected
        cmp #key_start
        bne @down
        jmp start_selected
@down:  cmp #key_down
        bne @up
        inx
        cpx count
        bcs done                ; the last stays selected
        bcc moved
@up:    cmp #key_up
        bne @home
        txa
        beq done                ; so does the first
        dex
        jmp moved
@home:  cmp #key_home
        bne @right
        ldx #0
        stx top
        jmp moved
@right: cmp #key_right
        bne @left
        jmp screen_on
@left:  cmp #key_left
        bne @find
        jmp screen_back
@find:  jmp find
moved:  stx selected
        jmp show_selected
done:   rts

; One screen on: the entry `rows` further (or the last), the first row too.
screen_on:
        txa
        clc
        adc #rows
        bcs @last
        cmp count
        bcc @entry
@last:  ldx count
        dex
        txa
@entry: sta selected
        lda top
        clc
        adc #rows
        bcc @top
        lda #$FF
@top:   sta top
        jsr highest_top
        cmp top
        bcs show_selected
        sta top
        jmp show_selected

; One screen back: the entry `rows` before (or the first), the first row too.
screen_back:
        txa
        sec
        sbc #rows
        bcs @entry
        lda #0
@entry: sta selected
        lda top
        sec
        sbc #rows
        bcs @top
        lda #0
@top:   sta top
        jmp show_selected

; A = the first row's highest entry: the one that fills the last row.
highest_top:
        lda count
        sec
        sbc #rows
        bcs @some
        lda #0
@some:  rts

; The next entry after the selected one, going round, whose name begins
; with the key's letter or digit; none, no change.
find:   sta wanted
        lda count
        sta tries
        ldx selected
@next:  inx
        cpx count
        bcc @try
        ldx #0
@try:   stx index
        txa
        jsr entry_at
        ldy #entry_name
        lda (entry),y
        ldx index
        cmp wanted
        beq @found
        dec tries
        bne @next
        rts
@found: stx selected
        ; on to show_selected

; The selected entry on the screen: the rows moved as little as may be.
; When they do not move, only the rows of the entry that was selected and
; of the one that is are drawn again.
show_selected:
        lda selected
        cmp top
        bcs @below_top
        sta top                 ; above the first row
        jmp draw_list
@below_top:
        sec
        sbc top
        cmp #rows
        bcc @shown
        lda selected            ; below the last row
        sec
        sbc #rows - 1
        sta top
@shown: lda top
        cmp shown_top
        bne draw_list
        lda shown_selected
        sta index
        jsr redraw_row
        lda selected
        sta index
        sta shown_selected
        ; on to redraw_row

; The row of entry `index` while the rows stand as drawn: cell = the first
; row's + (index - top) * 40.
redraw_row:
        lda #0
        sta double + 1
        lda index
        sec
        sbc top
        asl
        asl
        asl
        sta double              ; the row * 8, at most 152
        asl
        rol double + 1
        asl
        rol double + 1          ; the row * 32
        clc
        adc double
        sta cell
        lda double + 1
        adc #0
        sta cell + 1
        clc
        lda cell
        adc #<(screen + first_row * 40)
        sta cell
        lda cell + 1
        adc #>(screen + first_row * 40)
        sta cell + 1
        jmp draw_row

; The rows from `top`, the selected one reversed, and which they are.
draw_list:
        lda top
        sta shown_top
        lda selected
        sta shown_selected
        lda #<(screen + first_row * 40)
        sta cell
        lda #>(screen + first_row * 40)
        sta cell + 1
        lda top
        sta index
        lda #rows
        sta rows_left
@row:   jsr draw_row
        inc index
        clc
        lda cell
        adc #40
        sta cell
        bcc @down
        inc cell + 1
@down:  dec rows_left
        bne @row
        jmp draw_position

; The row at `cell` for entry `index`: a blank, then from the second to the
; last but one cell (reversed for the selected entry) the name, a blank and
; the kind's word.
draw_row:
        ldx #0
        lda index
        cmp selected
        bne @plain
        ldx #reverse
@plain: stx highlight
        lda index
        cmp count
        bcc @entry
        lda #' '                ; no entry: a blank row
        ldy #line_end
@blank: sta (cell),y
        dey
        bpl @blank
        rts
@entry: jsr entry_at
        lda index               ; rest = long_names + index * 16 - 16
        lsr
        lsr
        lsr
        lsr
        clc
        adc #>long_names
        sta rest + 1
        lda index
        asl
        asl
        asl
        asl
        sec
        sbc #long_name_size
        sta rest
        bcs @cells
        dec rest + 1
@cells: clc
        lda cell
        adc #name_column
        sta name_cell
        lda cell + 1
        adc #0
        sta name_cell + 1
        lda #' '
        ldy #0
        sta (cell),y
        ldy #line_end
        sta (cell),y
        ora highlight
        ldy #name_column - 1
        sta (cell),y
        ldy #kind_column - 1
        sta (cell),y
        ldy #kind_column + 3
        sta (cell),y
        ldy #entry_name         ; the name: its first 16 from the entry,
@first: lda (entry),y
        beq @pad
        tax
        lda screen_codes,x
        ora highlight
        sta (name_cell),y
        iny
        cpy #name_length
        bne @first
@rest:  lda (rest),y            ; the rest from the table, to its first 0
        beq @pad
        tax
        lda screen_codes,x
        ora highlight
        sta (name_cell),y
        iny
        cpy #name_most
        bne @rest
        beq @kind
@pad:   lda #' '
        ora highlight
@fill:  sta (name_cell),y
        iny
        cpy #name_most
        bne @fill
@kind:  ldy #entry_flags
        lda (entry),y
        and #type_mask
        jsr find_kind
        bcc @word
        ldx #unknown_kind - kinds
@word:  ldy #kind_column
        lda kinds + kind_word,x
        ora highlight
        sta (cell),y
        iny
        lda kinds + kind_word + 1,x
        ora highlight
        sta (cell),y
        iny
        lda kinds + kind_word + 2,x
        ora highlight
        sta (cell),y
        rts

; "21-40 OF 120" when there are more entries than rows; else a blank line.
draw_position:
        lda #' '
        ldy #line_end
@clear: sta screen + position_row * 40,y
        dey
        bpl @clear
        lda count
        cmp #rows + 1
        bcc @done
        ldy #name_column
        ldx top
        inx
        txa
        jsr put_number
        lda #'-'
        sta screen + position_row * 40,y
        iny
        lda top
        clc
        adc #rows
        bcs @all
        cmp count
        bcc @last
@all:   lda count
@last:  jsr put_number
        ldx #0
@of:    lda of_text,x
        sta screen + position_row * 40,y
        iny
        inx
        cpx #of_size
        bne @of
        lda count
        jsr put_number
@done:  rts

; A (1-255) in decimal on the position line from cell Y, Y moved on.
put_number:
        sta number
        lda #0
        sta leading
        lda #100
        jsr put_digit
        lda #10
        jsr put_digit
        lda number
        ora #'0'
        sta screen + position_row * 40,y
        iny
        rts

; The digit of `number` for the power of ten in A, number less it; none
; for a zero before the first digit.
put_digit:
        sta power
        ldx #0
        lda number
@count: cmp power
        bcc @got
        sbc power
        inx
        bne @count
@got:   sta number
        txa
        ora leading
        beq @none
        txa
        ora #'0'
        sta screen + position_row * 40,y
        sta leading
        iny
@none:  rts

; X = the row of kinds for the type in A, carry clear; carry set for none.
find_kind:
        ldx #0
@try:   cmp kinds,x
        beq @found
        .repeat kind_size
        inx
        .endrepeat
        cpx #unknown_kind - kinds
        bne @try
        sec
        rts
@found: clc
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

; count = the number of entries before the first whose type is $1F, at
; most A.
count_entries:
        sta tries
        lda #<directory
        sta entry
        lda #>directory
        sta entry + 1
        ldx #0
        ldy #entry_flags
@next:  lda (entry),y
        and #type_mask
        cmp #type_end
        beq @done
        inx
        cpx tries
        beq @done
        clc
        lda entry
        adc #entry_size
        sta entry
        bcc @next
        inc entry + 1
        bcs @next
@done:  stx count
        rts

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

; The colours, the title, the blank lines and the keys' line, then the
; display on.
show_screen:
        lda #border_colour
        sta vic_border
        lda #background_colour
        sta vic_background
        ldx #0
        lda #name_colour
@colour:
        sta colour_ram,x
        sta colour_ram + $100,x
        sta colour_ram + $200,x
        sta colour_ram + $2E8,x
        inx
        bne @colour
        ldx #line_end
@lines: lda #title_colour
        sta colour_ram + title_row * 40,x
        lda #footer_colour
        sta colour_ram + position_row * 40,x
        sta colour_ram + keys_row * 40,x
        lda #' '
        sta screen + title_row * 40,x
        sta screen + (title_row + 1) * 40,x
        sta screen + (first_row + rows) * 40,x
        sta screen + keys_row * 40,x
        dex
        bpl @lines
        ldx #title_length - 1
@title: ldy title,x
        lda screen_codes,y
        sta screen + title_row * 40 + name_column,x
        dex
        bpl @title
        ldx #keys_size - 1
@keys:  lda keys_text,x
        sta screen + keys_row * 40 + name_column,x
        dex
        bpl @keys
        lda #$1B                ; display on, text, 25 rows
        sta vic_control_1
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

; A = the key held, with its flags: the first held of the keys that
; key_codes names, column by column; CRSR DOWN and CRSR RIGHT with either
; SHIFT as CRSR UP and CRSR LEFT.
read_keys:
        ldx #7
@scan:  lda column_select,x
        sta cia1_pra
        lda cia1_prb
        sta matrix,x
        dex
        bpl @scan
        lda #$FF
        sta cia1_pra
        lda #0
        sta shifted
        lda matrix + 1
        and #row_7              ; the left SHIFT
        beq @shift
        lda matrix + 6
        and #row_4              ; the right SHIFT
        bne @keys
@shift: inc shifted
@keys:  ldx #0
        ldy #0
@column:
        lda matrix,y
        sta bits
@row:   lsr bits
        bcs @next
        lda key_codes,x
        bne @found
@next:  inx
        txa
        and #7
        bne @row
        iny
        cpy #8
        bne @column
        lda #key_none
        rts
@found: ldy shifted
        beq @flags
        cmp #key_down
        bne @right
        lda #key_up
@right: cmp #key_right
        bne @flags
        lda #key_left
@flags: and #$FF                ; the flags of A
        rts

nmi_return:
        rti                     ; RESTORE at the menu

; The selected entry started: a cartridge in its bank and mode through its
; own start, a program loaded and run. An entry of no known type is not
; started.
start_selected:
        lda selected
        jsr entry_at
        jsr copy_stub
        ldy #entry_bank
        lda (entry),y
        sta cartridge_bank + 1
        ldy #entry_flags
        lda (entry),y
        and #type_mask
        jsr find_kind
        bcs @none
        lda kinds + kind_mode,x
        beq start_program
        tax
        jmp start_cartridge
@none:  rts

; BASIC as RUN/STOP held at power-on starts it: the cartridge off and the
; KERNAL's reset.
start_basic:
        jsr copy_stub
        lda #0
        sta cartridge_bank + 1
        ldx #mode_off
        ; on to start_cartridge

; The chips as power-on leaves them, then the stub, with the mode in X.
start_cartridge:
        stx cartridge_mode + 1
        lda #0
        ldx #vic_last
@vic:   sta vic_registers,x
        dex
        bpl @vic
        sta cia1_ddra
        sta cia1_ddrb
        sta cia1_pra
        sta cia2_ddra
        sta cia2_pra
        tax
        tay
        ldx #$FD                ; the stack, X and Y as power-on leaves them
        txs
        ldx #0
        jmp run_cartridge

copy_stub:
        ldx #0
@copy:  lda __MENUSTUB_LOAD__,x
        sta __MENUSTUB_RUN__,x
        inx
        cpx #<__MENUSTUB_SIZE__
        bne @copy
        rts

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
; and then the bytes copied, and the state that LOAD leaves.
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

; Each kind of entry: its type, the mode its start needs (0: a program's
; start) and its word on the screen, in screen codes.
        .repeat 26, letter
        .charmap $41 + letter, $01 + letter    ; A-Z as screen codes
        .endrepeat
kinds:  .byte type_8k, mode_8k, "8K "
        .byte type_16k, mode_16k, "16K"
        .byte type_ultimax, mode_ultimax, "ULT"
        .byte type_ultimax_romh, mode_ultimax, "ULT"
        .byte type_program, 0, "PRG"
unknown_kind:
        .byte 0, 0, "???"

keys_text:
        .byte "RETURN START  A-Z FIND  STOP BASIC"
keys_size = * - keys_text
of_text:
        .byte " OF "
of_size = * - of_text

; CIA 1's port A for each column of the keyboard.
column_select:
        .byte $FE, $FD, $FB, $F7, $EF, $DF, $BF, $7F

; What each key of the matrix is to the menu, column by column, rows 0-7
; in each: letters and digits as PETSCII.
key_codes:
        .byte 0, key_start, key_right, 0, key_start, 0, 0, key_down    ; DEL RETURN CRSR-RIGHT F7 F1 F3 F5 CRSR-DOWN
        .byte $33, $57, $41, $34, $5A, $53, $45, 0                     ; 3 W A 4 Z S E SHIFT
        .byte $35, $52, $44, $36, $43, $46, $54, $58                   ; 5 R D 6 C F T X
        .byte $37, $59, $47, $38, $42, $48, $55, $56                   ; 7 Y G 8 B H U V
        .byte $39, $49, $4A, $30, $4D, $4B, $4F, $4E                   ; 9 I J 0 M K O N
        .byte 0, $50, $4C, 0, 0, 0, 0, 0                               ; + P L - . : @ ,
        .byte 0, 0, 0, key_home, 0, 0, 0, 0                            ; pound * ; HOME SHIFT = up-arrow /
        .byte $31, 0, 0, $32, 0, 0, $51, key_stop                      ; 1 left-arrow CTRL 2 SPACE C= Q RUN/STOP

; The screen code of each PETSCII code: 0 (padding) a space, anything that
; a screen cannot show as itself a question mark.
screen_codes:
        .repeat 256, code
        .if code = 0
        .byte $20
        .elseif code < $20
        .byte $3F
        .elseif code < $40
        .byte code              ; space, digits, signs
        .elseif code < $60
        .byte code - $40        ; @, A-Z, [, pound, ], arrows
        .elseif code < $80
        .byte code - $20        ; graphics
        .elseif code < $A0
        .byte $3F               ; control codes
        .elseif code < $C0
        .byte code - $40
        .else
        .byte code - $80
        .endif
        .endrepeat

        .segment "MENUSTUB"     ; runs at $DF00

; Bank and mode set, then the machine as power-on leaves it for the start
; that the cartridge's hardware gives it: the CPU port's direction
; register and then its latch 0 (in that order, so
; that the lines stay 1 until both are). Then the KERNAL's reset for 8K and
; 16K (it finds CBM80 at $8004) and for BASIC, the cartridge's own reset
; vector for Ultimax.
run_cartridge:
cartridge_bank:
        lda #0
        sta bank_register
cartridge_mode:
        lda #0
        sta control_register
        lda #0
        sta cpu_direction
        sta cpu_port
        jmp (reset_vector)

; With the cartridge off: the KERNAL's and BASIC's set-up, as at power-on
; without a cartridge (the top of BASIC's memory $A000). Then, from bank 0
; (load_program), the program's bytes from its bank and offset, as one
; stream through the banks' 16 KiB in 16K mode, to RAM at its load
; address (writes under a ROM reach the RAM); the state that LOAD leaves;
; and the program run with the cartridge off.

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
; does; elsewhere as SYS does, with A, X, Y and P from $030C-$030F and
; BASIC's READY as the address its RTS returns to, on the stack as BASIC's
; cold start leaves it.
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
sys:    ldx #basic_stack
        txs
        lda #>(ready - 1)
        pha
        lda #<(ready - 1)
        pha
        lda sys_p
        pha
        lda sys_a
        ldx sys_x
        ldy sys_y
        plp
        jmp (load_address)

chunk = copy_compare + 1
stream_bank:  .byte 0
left:         .word 0
load_address: .word 0
program_from: .word 0
program_body: .word 0

        .assert __MENUSTUB_SIZE__ <= 256, lderror, "the menu's stub is more than the EasyFlash's 256 bytes of RAM"
