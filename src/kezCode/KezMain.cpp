#include "KezMain.h"

// One assignment from a fresh Record: every mutable field gets its start value back.
void KezMain::resetRecordForTests() { record_ = Record{}; }
