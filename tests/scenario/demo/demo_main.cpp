#include "scenario/demo/demo_forms.h"

int main(int argc, char** argv) { return scenario::runnerMain(argc, argv, demo::program()); }
