#!/usr/bin/env bash
# Installe ce qui manque sur une Debian 12 neuve (paquets Debian seulement).
set -euo pipefail
paquets=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n libqt6svg6 fonts-dejavu-core libxcb1-dev googletest libgtest-dev libgmock-dev xdg-utils ccache libgmime-3.0-dev msmtp opensmtpd mailutils python3 "$@")
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${manquants[@]}"
fi
