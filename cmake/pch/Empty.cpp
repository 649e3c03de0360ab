// Compiles nothing: the target exists to build a precompiled header the suite's targets reuse.
