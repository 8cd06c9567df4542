// The target that owns the test executables' precompiled header; it has nothing to do itself.
int main() {
    return 0;
}
