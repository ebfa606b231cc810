// SPDX-License-Identifier: MIT
// The floor of the start-up benchmarks: a C++ program that does nothing, built and linked as the
// programs are.
int main() {
    return 0;
}
