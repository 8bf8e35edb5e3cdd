#pragma once

// Registers the battle's symbol classes under their exact class names, so that the
// battle's screen, windows and stones find their children with their frame scripts.
// Called at start-up after the library has loaded.
void registerBattleSymbols();
