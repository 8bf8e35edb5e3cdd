#pragma once

// Registers the shell's symbol classes (the menus, the menu scene, the sound switches)
// under their exact class names, so that Symbols::create builds them with their code.
// Called at start-up after the library has loaded.
void registerShellSymbols();
