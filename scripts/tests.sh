#!/usr/bin/env bash
# Construit et lance tous les tests : logique seule sans Qt, puis tout avec les
# avertissements en erreurs, puis tout sous AddressSanitizer et UBSan, puis
# quelques secondes de fuzzing de chaque lecteur.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer.sh
jobs=$(nproc)

construire() {  # dossier, options cmake...
  local dossier=$1; shift
  cmake -S . -B "$dossier" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$dossier" -j "$jobs"
  (cd "$dossier" && ctest --output-on-failure -j "$jobs")
}

echo "== Logique seule, sans Qt =="
construire build/sans-qt -DKRT_SANS_QT=ON
echo "== Avertissements en erreurs =="
construire build/werror -DKRT_WERROR=ON
echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  construire build/asan -DKRT_SANITIZE=ON
echo "== Fuzzing de garde : chaque cible quelques secondes (clang, libFuzzer) =="
bash scripts/fuzz.sh "${KRT_FUZZ_GARDE:-3}"
echo "Tous les tests sont passés."
