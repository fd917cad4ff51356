; romtwine's start-up code for normal 8K/16K and Ocean cartridges on an
; EasyFlash: 256 bytes at $FF00-$FFFF, U3 offset $1F00, which an EasyFlash
; with its jumper on "Boot" shows in Ultimax mode at bank 0 when it starts.
;
; It sets the cartridge's bank and mode and then takes the KERNAL's reset,
; which finds the cartridge as the cartridge's own hardware would show it.
; Each of the two register writes changes what is at $E000-$FFFF, so they
; run from a stub copied to RAM below $1000, the only RAM Ultimax mode
; shows: to $0100-$010E, the bottom of the stack page. The stub is done
; once it jumps to the KERNAL, so whatever runs after it may use that RAM.
;
; romtwine patches the two parameter bytes at $FFF8 (the bank, for $DE00)
; and $FFF9 (the value for $DE02: $06 for 8K, $07 for 16K, with bit 7,
; the LED, clear: the LED stays off). The stub reads both before it writes
; either.
;
; Remake src/easyflash/startup_code.cpp with scripts/assemble_startup.sh.

        .setcpu "6502"

bank_register    = $DE00
control_register = $DE02
reset_vector     = $FFFC
stub_in_ram      = $0100

        .segment "CODE"         ; $FF00

start:  sei
        ldx #$FF
        txs
        cld
        ldx #stub_size - 1
copy:   lda stub,x
        sta stub_in_ram,x
        dex
        bpl copy
        jmp stub_in_ram

ignore: rti                     ; NMI (the RESTORE key) and IRQ

; Runs at stub_in_ram.
stub:   lda bank                ; still the start-up code's own bank 0
        ldx mode
        sta bank_register
        stx control_register
        jmp (reset_vector)      ; now the KERNAL's
stub_size = * - stub

        .segment "PARAMETERS"   ; $FFF8
bank:   .byte 0
mode:   .byte 0

        .segment "VECTORS"      ; $FFFA
        .word ignore            ; NMI
        .word start             ; reset
        .word ignore            ; IRQ
