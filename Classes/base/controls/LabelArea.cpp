#include "base/controls/LabelArea.h"
