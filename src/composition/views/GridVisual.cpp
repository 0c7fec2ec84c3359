#include "composition/views/GridVisual.h"
