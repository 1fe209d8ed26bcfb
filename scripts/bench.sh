#!/usr/bin/env bash
# Construit les bancs de mesure (Release, sans Qt) dans build/bench et les lance.
# Chaque banc donne aussi "plancher_us" (relire les mêmes fichiers depuis le cache des
# pages) et "rapport" (temps de l'opération / plancher). Arguments passés à krt-bancs,
# par exemple --benchmark_filter=Equipe40.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer.sh libbenchmark-dev
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
# -O3 : GCC 12 y donne de faux avertissements (restrict, maybe-uninitialized), non bloquants ici.
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKRT_BENCH=ON -DKRT_SANS_QT=ON -DKRT_WERROR=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" --target krt-bancs
build/bench/bench/krt-bancs --benchmark_counters_tabular=true "$@"
