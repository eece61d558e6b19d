// The `heli` program: play (window), run (headless, scripted, traced), validate (content).
#pragma once

namespace heli {
int main(int argc, char** argv);
}
