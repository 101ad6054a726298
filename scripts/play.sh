#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts the game.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target dicegame
exec build/release/game/dicegame "$@"
