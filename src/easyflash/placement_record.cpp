/*
 * Empties the record and refills each chip's bank marks with 64 dots.
 */
#include "easyflash/placement_record.h"

void clear(placement_record& record)
{
    record.notes.clear();
    for (chip_record& each : record.chips) {
        each.packets = 0;
        each.banks.assign(bank_count, '.');
        each.written.reset();
    }
}
