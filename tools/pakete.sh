# Installs the Debian packages named as arguments that are not installed yet.
# Sourced by the start and test scripts, so a fresh Debian 12 machine needs nothing else.
installiere_fehlende() {
    local fehlend=() paket
    for paket in "$@"; do
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'ok installed' || fehlend+=("$paket")
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${fehlend[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
}

# What every build needs.
BAUPAKETE=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-dejavu-core qt6-translations-l10n qt6-svg-dev)
