#pragma once
namespace app {
// Runs the engine demo headless for two seconds and prints what happened.
int RunDemo();
}
