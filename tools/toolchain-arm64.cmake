# Cross-building for 64-bit ARM with Debian's cross toolchain, against the
# :arm64 packages installed beside it (multiarch, so the sysroot is /).
# Used inside the chroot tools/arm64.sh makes; programs the build runs
# (the sound generator, the icon tool) and the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
# The arm64 JDK: its JVM for the Java bridge's tests, its javac under qemu.
set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64)
