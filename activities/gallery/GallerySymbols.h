#pragma once

// Registers the gallery's symbol classes (its pages, its birds, the toad it shares with the
// tracing screen and the digit strip of its bar) under their exact class names, so that
// the library builds them with their code. Called at start-up after the library has loaded.
void registerGallerySymbols();
