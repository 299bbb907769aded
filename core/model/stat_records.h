// Arithmetic on the twelve-value stat record (parstyp). Values are 16-bit
// and wrap like the record's fields; nothing here can fail.
#pragma once

#include "core/model/shared_records.h"

// True when any of the twelve values is not 0.
bool Testpars(const parstyp& a);
// Sets all twelve values to 0.
void Clearpars(parstyp& a);
// Value by value a + b, wrapped to 16 bits.
parstyp Addpars(const parstyp& a, const parstyp& b);
// Value by value a - b, wrapped to 16 bits.
parstyp Subpars(const parstyp& a, const parstyp& b);
