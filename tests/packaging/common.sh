# Shared by the packaging checks: a failure message and the exit code that
# CTest reports as "skipped" when a checking tool is not installed.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The test command sets OSTREVO_REQUIRE_TOOLS=1: there a missing tool is a
# missing install step, and a skip would hide it.
require_tool() { # <tool> <Debian package>
    if ! command -v "$1" >/dev/null 2>&1; then
        [[ ${OSTREVO_REQUIRE_TOOLS:-0} == 1 ]] && fail "$1 is missing (Debian package $2)"
        echo "SKIP: $1 is missing (Debian package $2; tools/deps.sh test installs it)"
        exit 77
    fi
}
