#pragma once

// Registers the tracing game's symbol classes (the screen, its pages, hit points and
// probe, the rays, the toad and the bird, and the digit strip) under their library names.
// Called at start-up after the library has loaded.
void registerDrawSymbols();
