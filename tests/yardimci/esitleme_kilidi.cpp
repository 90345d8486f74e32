// Test helper: a second program of the same data folder asking for the sync lock.
// Exit status 0 when it got the lock, 1 when another process holds it.
#include "local/esitleme.h"

int main() { return tk::local::esitlemeKilidiAl() ? 0 : 1; }
