/*
 * Initialises the engine, which also turns output on, before entering the command loop.
 */
#include "uci/command_loop.h"
#include "uci/startup.h"

int main() {
  InitEngine();
  CommandLoop();
}
