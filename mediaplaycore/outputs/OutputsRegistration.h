#pragma once
// Hands the engine the outputs this library is built with.
void RegisterOutputParts();
