#!/usr/bin/env bash
# Rend chaque fenêtre du bureau, ouverte sur le championnat d'exemple, en PNG (Qt hors
# écran : aucun écran nécessaire). Une fenêtre qui ne s'ouvre pas fait échouer le script.
#   bash scripts/captures.sh [CONSTRUCTION]
#       réécrit docs/captures/ : le seul chemin qui y écrit (images du README).
#   bash scripts/captures.sh --comparer [CONSTRUCTION]
#       rend dans CONSTRUCTION/captures/ et compare à docs/captures/ sans rien y écrire :
#       la commande de test laisse l'arbre de travail propre. Une image différente est
#       signalée (polices et version de Qt changent les pixels d'une machine à l'autre),
#       pas une erreur.
# CONSTRUCTION : build/captures par défaut.
set -euo pipefail
cd "$(dirname "$0")/.."
comparer=false
if [ "${1:-}" = "--comparer" ]; then
  comparer=true
  shift
fi
dossier=${1:-build/captures}
if [ ! -f "$dossier/CMakeCache.txt" ]; then
  bash scripts/installer.sh
  cmake -S . -B "$dossier" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$dossier" -j "$(nproc)" --target tests_fenetres
if $comparer; then
  sortie=$(cd "$dossier" && pwd)/captures
  rm -rf "$sortie"
else
  sortie=$PWD/docs/captures
fi
mkdir -p "$sortie"
# (tests_fenetres prend des réglages de Qt neufs : deux rendus donnent les mêmes images.)
QT_QPA_PLATFORM=offscreen KRT_CAPTURES="$sortie" \
  "$dossier/tests/tests_fenetres" --gtest_filter='Captures.*' --gtest_brief=1
if ! $comparer; then
  echo "Captures dans docs/captures/ :"
  ls docs/captures
  exit 0
fi

differentes=()
for image in "$sortie"/*.png; do
  nom=$(basename "$image")
  cmp -s "$image" "docs/captures/$nom" || differentes+=("$nom")
done
for image in docs/captures/*.png; do
  [ -e "$sortie/$(basename "$image")" ] || differentes+=("$(basename "$image") (plus rendue)")
done
if [ ${#differentes[@]} -eq 0 ]; then
  echo "Captures rendues dans $sortie : identiques à docs/captures/."
else
  echo "Captures rendues dans $sortie ; différentes de docs/captures/ :"
  printf '  %s\n' "${differentes[@]}"
  echo "(bash scripts/captures.sh met docs/captures/ à jour quand le changement est voulu.)"
fi
