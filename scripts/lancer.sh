#!/usr/bin/env bash
# Construit le programme et le lance sur le championnat d'exemple, copié dans un
# dossier où l'on peut écrire (on ne l'écrase pas s'il existe déjà).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
bash scripts/installer.sh
cmake -S . -B build/programme -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRT_WERROR=OFF >/dev/null
cmake --build build/programme -j "$(nproc)" --target krt-arbitre
dossier="${KRT_EXEMPLE_DOSSIER:-$HOME/krt-exemple}"
if [ ! -e "$dossier/krt.ini" ]; then
  mkdir -p "$dossier"
  cp -n exemple/* "$dossier"/
  echo "Championnat d'exemple copié dans $dossier"
fi
# La ligne après [REP] : le dossier de krt.ini, en chemin absolu.
echappe=$(printf '%s/' "$dossier" | sed 's/[&|\\]/\\&/g')
sed -i '/^\[REP\]\r$/{n;s|.*|'"$echappe"'\r|}' "$dossier/krt.ini"
# [EUDORA] nomme le pont livré avec le programme, « krt-courrier », cherché dans PATH
# comme après une installation : celui du dépôt passe devant.
export PATH="$racine/outils:$PATH"
cd "$dossier"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Machine sans écran : un écran virtuel, installé au besoin, plutôt qu'un abandon de Qt.
  echo "Aucun écran graphique (DISPLAY) : lancement sous xvfb-run." >&2
  bash "$racine/scripts/installer.sh" xvfb xauth
  exec xvfb-run -a "$racine/build/programme/krt-arbitre"
fi
exec "$racine/build/programme/krt-arbitre"
