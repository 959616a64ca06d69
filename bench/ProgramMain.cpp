// The program's own main(), compiled into the benchmarks under another name, so that the start-up
// measurement runs exactly what the program runs. Its headers come first, so that the renaming
// reaches main.cpp's own text only.
#include "app/ScreenCatalogue.h"
#include "app/ScreenRegistry.h"
#include "toolkit/Application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#define main quilloraProgramMain
#include "app/main.cpp"
#undef main
