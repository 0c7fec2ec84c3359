#include "services/GridVisual.h"
