// A library that loads but is no server: it exports none of the entry points.

extern "C" [[gnu::visibility("default")]] int NotAServer() { return 1; }
