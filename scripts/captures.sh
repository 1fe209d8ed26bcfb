#!/usr/bin/env bash
# Rend chaque fenêtre du bureau, ouverte sur le championnat d'exemple, en PNG dans
# docs/captures/ (Qt hors écran : aucun écran nécessaire). Une fenêtre qui ne s'ouvre
# pas fait échouer le script. Dossier de construction : $1 (build/captures par défaut).
set -euo pipefail
cd "$(dirname "$0")/.."
dossier=${1:-build/captures}
if [ ! -f "$dossier/CMakeCache.txt" ]; then
  bash scripts/installer.sh
  cmake -S . -B "$dossier" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$dossier" -j "$(nproc)" --target tests_fenetres
mkdir -p docs/captures
QT_QPA_PLATFORM=offscreen KRT_CAPTURES="$PWD/docs/captures" \
  "$dossier/tests/tests_fenetres" --gtest_filter='Captures.*' --gtest_brief=1
echo "Captures dans docs/captures/ :"
ls docs/captures
