#!/usr/bin/env bash
# Runs a test program as on a Russian user's machine, where ru_RU.UTF-8 and
# en_US.UTF-8 are installed: both are compiled into a private folder, which
# the C library takes for the system's through LOCPATH (no root needed). The
# same programs also run on their own, where the machine may have neither, so
# the suite proves both.
# Usage: with_installed_locales.sh FOLDER PROGRAM [ARGUMENT...]
set -euo pipefail
folder=$1
shift

if ! command -v localedef >/dev/null; then
    # Under the test command the package is installed: missing is a fault there.
    if [[ ${OSTREVO_REQUIRE_TOOLS:-} == 1 ]]; then
        echo "localedef is missing (package locales)" >&2
        exit 1
    fi
    echo "localedef is missing (package locales): skipped" >&2
    exit 77
fi
mkdir -p "$folder"
for locale in ru_RU en_US; do
    if [[ ! -f $folder/$locale.UTF-8/LC_NUMERIC ]]; then
        # localedef's status is 1 for mere warnings; the compiled files decide.
        localedef -i "$locale" -f UTF-8 "$folder/$locale.UTF-8" || true
    fi
    if [[ ! -f $folder/$locale.UTF-8/LC_NUMERIC ]]; then
        echo "localedef could not compile $locale.UTF-8" >&2
        exit 1
    fi
done
export LOCPATH=$folder
exec "$@"
