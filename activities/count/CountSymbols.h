#pragma once

// Registers the counting game's symbol classes (its animal pictures) under their exact
// class names. Called at start-up after the library has loaded, beside the shell's.
void registerCountSymbols();
