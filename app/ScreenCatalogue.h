#pragma once

class ScreenRegistry;

// Declares every screen of the program, Form2 to Form97, with the design that builds it.
void declareScreens(ScreenRegistry &registry);
