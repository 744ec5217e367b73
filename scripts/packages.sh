# Installs the Debian packages named in the arguments that are not yet
# installed. Only refreshes the package lists when something is missing.
orin_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ORIN_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
    nlohmann-json3-dev libmspack-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-liberation2
)
# The benchmarks' anchors: libtiff beside the program's own TIFF reader,
# OpenCV's imgproc beside the image revision filters.
ORIN_BENCH_PACKAGES=(
    libtiff-dev libopencv-imgproc-dev
)
ORIN_TEST_PACKAGES=(
    libtiff-tools poppler-utils mscompress desktop-file-utils
)
