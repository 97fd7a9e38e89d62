// A module of its own, as the add-in library is: what it takes for the current toolkit, and a
// headless toolkit made (and so installed) from inside it.

#include "forms/headless_toolkit.h"
#include "forms/toolkit.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED forms::Toolkit* OtherModuleCurrentToolkit() { return &forms::CurrentToolkit(); }

EXPORTED forms::Toolkit* OtherModuleCreateToolkit() { return new forms::HeadlessToolkit(); }

EXPORTED void OtherModuleDestroyToolkit(forms::Toolkit* toolkit) { delete toolkit; }
