#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests need,
# only when something is missing, so a warm machine pays nothing.
#   scripts/deps.sh        what the build, the programs and the tests need
#   scripts/deps.sh fuzz   and clang for scripts/fuzz.sh (CI builds no fuzzer)
set -euo pipefail

packages=(
  # toolchain and build speed
  cmake ninja-build g++ pkg-config ccache mold git
  # Qt 5
  qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5svg5-dev libqt5websockets5-dev
  libqt5serialport5-dev qtmultimedia5-dev libqt5opengl5-dev qttools5-dev
  qttools5-dev-tools qtwebengine5-dev
  qtdeclarative5-private-dev  # the web page runner copies its frames from the software scene graph's textures
  # media
  libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswscale-dev
  libswresample-dev libpostproc-dev libavdevice-dev ffmpeg
  libsdl2-dev libmediainfo-dev libjpeg62-turbo-dev libpng-dev libglew-dev
  libstb-dev librtmidi-dev libmpv-dev libfreetype-dev libfontconfig-dev
  libsnappy-dev  # HAP frames read by our own parser, their textures handed to the GPU as they are
  # platform layers
  libasound2-dev  # the system mixer volume (ALSA simple mixer)
  libudev-dev libxrandr-dev libx11-dev libgl-dev
  libxext-dev  # the input shape that lets clicks through the widget inspector's overlay
  libxdamage-dev  # the office runner copies its live show's window only when the show drew on it
  libturbojpeg0-dev libjpeg-turbo-progs libxcb-shm0-dev libxcb-randr0-dev libxi-dev qt5-image-formats-plugins
  libssl-dev openssl  # libcrypto: update signatures, sealed passwords, clock authentication; test certificates
  # tests, benchmarks and a display for window tests
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xcompmgr
  socat  # pseudo-terminal pairs stand in for serial ports in the serial-device tests and bench
  v4l-utils  # v4l2-ctl lists the capture sizes the V4L2 device list is compared with
  xdotool  # drives the free layout's panels by pointer under Xvfb
  stress-ng  # keeps every core busy while the status bar's processor figure is read
  xclip  # puts a clipboard on the test display and reads back what the program copies
  dbus  # a private session bus for the file-manager call of the start page
  mpv nginx-light libnginx-mod-rtmp  # real clients and an RTMP server for the output tests
  libxml2-utils  # xmllint checks the project files the tests write
  mediainfo  # the full report the properties dialog shows, read back by its tests and bench
  python3-websockets  # a real remote-control client for the WebSocket service
  libreoffice-calc python3-openpyxl  # the spreadsheet import converts workbooks with LibreOffice; the tests write workbooks
  libreoffice-writer libreoffice-impress libreoffice-core libpoppler-qt5-dev poppler-utils  # the office runner's private soffice makes PDFs that poppler draws as pages, and plays slide shows on its own display (not the -nogui builds: they have no window system)
  python3-uno  # the office runner drives its soffice over UNO with its own script
  liblo-tools  # oscsend: a real OSC sender for the external-control input
  jackd1 python3-rtmidi  # a private JACK server (dummy driver) and a real MIDI peer for the MIDI tests
  iputils-ping  # the status manager's reachability test of other machines
  netcat-openbsd  # nc: the tar | nc anchor of the file transfer bench
  libqt5multimedia5-plugins  # the sound-card inputs the LTC input reads (PulseAudio, ALSA)
  pulseaudio pulseaudio-utils  # a private sound server: its pipe source carries test LTC, its null sinks the mixer tests' sound
  libltc-dev  # the LTC writer of the tests and the reference decoder of the bench
  # OpenGL on the processor (Mesa llvmpipe through GLX) for GlPaint under Xvfb
  libgl1-mesa-dri libglx-mesa0
  # headless runs: the private display served over VNC, and the VNC client the tests use
  x11vnc gvncviewer
  # the end-to-end suite: a real X server with two displays, read back through
  # screenshots and the accessibility bus
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils imagemagick
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  # fonts the dialogs name: CJK for the source texts, metric-compatible Arial
  fonts-noto-cjk fonts-liberation2 fonts-dejavu-core
  # Qt's own translations (the colour dialog relabels its Chinese texts)
  qttranslations5-l10n
)

if [[ "${1:-}" == fuzz ]]; then
  # clang with libFuzzer and the sanitizer runtimes
  packages+=(clang-14 libclang-rt-14-dev)
fi

# One query for all of them: a query per package took seconds of a CI run.
declare -A installed=()
while read -r name want ok state; do
  [[ "$want $ok $state" == "install ok installed" ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done

# The office runner needs LibreOffice with its window system; the -nogui
# builds conflict with it, so any installed are replaced in the same step
# (a trailing "-" asks apt-get to remove the package).
nogui=()
while read -r name want ok state; do
  [[ "$want $ok $state" == "install ok installed" ]] && nogui+=("$name-")
done < <(dpkg-query -W -f='${Package} ${Status}\n' 'libreoffice*-nogui' 2>/dev/null || true)
((${#missing[@]} == 0)) || missing+=("${nogui[@]}")

if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
