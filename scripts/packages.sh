# The Debian 12 packages that the commands need, and the function that installs the missing ones.
# Sourced by ./run, ./check, ./bench and ./package.

build_packages=(
    g++ cmake ninja-build pkg-config libgl-dev qt6-base-dev
    libsqlite3-dev libsodium-dev libxlsxwriter-dev zlib1g-dev libsane-dev
)
# The faces that the screens, reports, sheets and documents name, or their twins of the same widths: Liberation
# for Arial, Times New Roman and Liberation Sans; Carlito for Calibri, the Excel layout's face, whose widths
# its row heights allow for; DejaVu Sans, which the Writer template names.
run_packages=(
    qt6-qpa-plugins qt6-translations-l10n libqt6sql6-odbc fonts-liberation fonts-crosextra-carlito
    fonts-dejavu-core xdg-utils libreoffice-writer libreoffice-calc
)
test_packages=(
    clang-format git sqlite3 libsqliteodbc poppler-utils python3-dbfread python3-openpyxl
    xvfb xauth x11-xkb-utils openbox xdotool
)
deb_packages=(dpkg-dev)
windows_packages=(
    g++-mingw-w64-x86-64-posix gcc libc6-dev cmake ninja-build pkg-config make autoconf automake libtool tcl dpkg-dev
    qt6-base-dev qt6-base-private-dev qt6-translations-l10n zip
)
wine_packages=(wine wine64 locales fonts-liberation)

# Only resources/render needs these.
drawing_packages=(librsvg2-bin imagemagick fonts-liberation)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Without root the packages are installed through sudo, if it can act: without asking, or by asking on the
# terminal. Otherwise the user is told what to install and how, in place of a shell error.
refuse_without_root() {
    [ "$(id -u)" -ne 0 ] || return 0
    local why why_in_english
    if ! command -v sudo >/dev/null; then
        why="а sudo здесь нет"
        why_in_english="and there is no sudo here"
    elif sudo -n true 2>/dev/null || (: </dev/tty) 2>/dev/null; then
        return 0
    else
        why="а sudo здесь не может действовать, не спросив пароль, и спросить его негде: нет терминала"
        why_in_english="and sudo here cannot act without asking for a password, with no terminal to ask on"
    fi
    local command="apt-get update && apt-get install -y --no-install-recommends $*"
    cat >&2 <<END
Не хватает пакетов Debian: $*
Чтобы их установить, нужны права root или команда sudo, $why.
Установите их от имени root:
    su - -c '$command'
и запустите $0 снова.

Missing Debian packages: $*
Installing them needs root or the sudo command, $why_in_english.
Install them as root:
    su - -c '$command'
and run $0 again.
END
    exit 1
}

install_missing() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    refuse_without_root "${missing[@]}"
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
