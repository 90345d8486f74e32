#include <cstdio>
int main() { std::puts("TEVAKO"); return 0; }
