// The program model of the running test. Each test builds into a fresh program that is made before the
// test starts and freed when it ends, so no test sees the nodes of another.
#pragma once

#include "model/KoProgram.h"

KoProgram& testProgram();
