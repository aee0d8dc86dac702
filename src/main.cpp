#include "engine/base/Log.h"

int main() {
    engine::logLine("rkgame: not built yet");
    return 0;
}
