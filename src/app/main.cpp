#include "heli_app.h"

int main(int argc, char** argv) { return heli::main(argc, argv); }
