/*
 * Defines the two static totals, set before any dynamic initialiser runs.
 */
#include "services/VarSaver.h"

namespace bc {

int VarSaver::MoneyCollected = 0;
int VarSaver::MoneyTotal = 0;

}  // namespace bc
