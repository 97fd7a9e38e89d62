// Built only by its test, which expects the include to fail: shared does not link theme_editor.
#include "theme_editor/ElementKeys.h"
