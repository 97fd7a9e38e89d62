// Built only by its test, which expects the include to fail: com does not link imaging.
#include "imaging/picture.h"
