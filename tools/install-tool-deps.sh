#!/usr/bin/env bash
# Installs the Debian packages of the measuring tools, which the plug-in's build and
# tests do not need: valgrind for tools/count-instructions.sh.
set -euo pipefail

bash "$(dirname "${BASH_SOURCE[0]}")/apt-install.sh" valgrind
