#!/usr/bin/env bash
# Construit et lance tous les tests : format du code (clang-format), logique seule sans Qt
# (et un tour de chaque banc de mesure), puis tout en Release
# (l'optimiseur trouve d'autres avertissements) avec son installation et son paquet
# Debian, puis tout sous AddressSanitizer et UBSan, puis quelques secondes de fuzzing de
# chaque lecteur. Avertissements en erreurs partout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer.sh libbenchmark-dev
jobs=$(nproc)

construire() {  # dossier, options cmake...
  local dossier=$1; shift
  cmake -S . -B "$dossier" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$dossier" -j "$jobs"
  (cd "$dossier" && ctest --output-on-failure -j "$jobs")
}

echo "== Format du code (.clang-format) =="
bash scripts/verifier_format.sh
echo "== Logique seule, sans Qt (avec les bancs de mesure) =="
construire build/sans-qt -DKRT_SANS_QT=ON -DKRT_WERROR=ON -DKRT_BENCH=ON
echo "== Bancs de mesure : chacun au moins un tour, pour qu'aucun ne casse sans qu'on le voie =="
build/sans-qt/bench/krt-bancs --benchmark_min_time=0.001 >/dev/null
echo "== Release, avertissements en erreurs =="
construire build/werror -DCMAKE_BUILD_TYPE=Release -DKRT_WERROR=ON
echo "== Captures de chaque fenêtre (même construction), comparées à docs/captures =="
bash scripts/captures.sh --comparer build/werror
echo "== Installation, validateurs et paquet Debian (même construction) =="
bash scripts/installation.sh build/werror
echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  construire build/asan -DKRT_SANITIZE=ON -DKRT_WERROR=ON
echo "== Fuzzing de garde : chaque cible quelques secondes (clang, libFuzzer) =="
bash scripts/fuzz.sh "${KRT_FUZZ_GARDE:-3}"
echo "Tous les tests sont passés."
