#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    juce-modules-source juce-tools
    libasound2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev libgl-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxtst-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-roboto-unhinted fonts-jetbrains-mono
    xvfb xauth openbox
)

bash "$(dirname "${BASH_SOURCE[0]}")/apt-install.sh" "${packages[@]}"
