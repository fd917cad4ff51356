; The menu cartridge's boot code: at the end of ROMH of bank 0, which an
; EasyFlash with its jumper on "Boot" shows at $E000-$FFFF in Ultimax mode
; when the C64 starts; its reset vector is at $FFFC.
;
; It sets the CPU port and the stack, silences both CIAs and reads the
; keyboard's RUN/STOP key. Held: the cartridge goes off and the KERNAL's
; reset starts BASIC as on a C64 without a cartridge. Otherwise the NMI
; vector at $0318 points at the menu's RTI and the menu starts in 16K mode, which shows the menu (ROML, $8000), the directory
; (ROMH, $A000) and I/O, and lets the VIC see the character ROM. Each
; mode switch changes what is at $E000-$FFFF, so it runs from a stub in
; the EasyFlash's RAM at $DF00.
;
; Remake src/menu/menu_code.cpp with scripts/assemble_menu.sh.

        .setcpu "6502"
        .include "c64.inc"

        .import __BOOTSTUB_LOAD__, __BOOTSTUB_RUN__, __BOOTSTUB_SIZE__, nmi_return

        .segment "BOOT"

reset:  sei
        cld
        ldx #$FF
        txs
        lda #$2F                ; LORAM, HIRAM and CHAREN driven, all 1
        sta cpu_direction
        lda #$37
        sta cpu_port
        lda #$7F                ; no interrupts from either CIA
        sta cia1_icr
        sta cia2_icr
        ldx #$FF                ; CIA 1: port A (columns) out, port B (rows) in
        stx cia1_ddra
        inx
        stx cia1_ddrb
        lda #column_7
        sta cia1_pra

        ldx #0
copy:   lda __BOOTSTUB_LOAD__,x
        sta __BOOTSTUB_RUN__,x
        inx
        cpx #<__BOOTSTUB_SIZE__
        bne copy

        lda cia1_prb
        and #row_7              ; RUN/STOP: column 7, row 7, 0 when held
        beq plain
        lda #<nmi_return        ; RESTORE at the menu goes through the KERNAL to
        sta nmi_vector          ; $0318, which power-on leaves as RAM held it
        lda #>nmi_return
        sta nmi_vector + 1
        jmp to_menu

; The C64 as without a cartridge: the CIAs' ports and the CPU port's
; direction register as after power-on, then the KERNAL's own reset.
plain:  lda #0
        sta cia1_ddra
        sta cia1_ddrb
        sta cpu_direction
        jmp to_basic

ignore: rti                     ; NMI (the RESTORE key) and IRQ

        .segment "BOOTSTUB"
to_basic:
        lda #mode_off
        sta control_register
        jmp (reset_vector)      ; now the KERNAL's
to_menu:
        lda #mode_16k
        sta control_register
        jmp (menu_cold_start)   ; the menu's CBM80 header at $8000

        .segment "VECTORS"      ; $FFFA
        .word ignore            ; NMI
        .word reset             ; reset
        .word ignore            ; IRQ
