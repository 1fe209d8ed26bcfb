#!/usr/bin/env bash
# Construit les cibles libFuzzer (clang, AddressSanitizer, UBSan) dans build/fuzz et lance
# chacune SECONDES secondes (60 par défaut), l'une après l'autre :
#     ./scripts/fuzz.sh SECONDES [cible...]
# Corpus grandissant : build/fuzz/corpus/<cible> ; trouvailles : build/fuzz/trouvailles/<cible>.
# Une trouvaille corrigée se garde dans fuzz/regressions/<cible>/ (rejouée par ctest).
# KRT_FUZZ_ENTREES=N : chaque cible s'arrête aussi après N entrées (campagne de dix millions).
set -euo pipefail
cd "$(dirname "$0")/.."
duree=${1:-60}
shift || true
# KRT_FUZZ_CONSTRUIT=1 : cibles déjà construites (deux campagnes côte à côte).
if [ "${KRT_FUZZ_CONSTRUIT:-0}" != 1 ]; then
  bash scripts/installer.sh clang libclang-rt-14-dev
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DKRT_FUZZ=ON -DKRT_SANS_QT=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRT_WERROR=ON >/dev/null
  cmake --build build/fuzz -j "$(nproc)" --target krt_fuzz
fi

cibles=("$@")
if [ ${#cibles[@]} -eq 0 ]; then
  for exe in build/fuzz/fuzz/fuzz_*; do cibles+=("${exe##*/fuzz_}"); done
fi

limite=()
[ -z "${KRT_FUZZ_ENTREES:-}" ] || limite=(-runs="$KRT_FUZZ_ENTREES")

echec=0
bilan=()
for cible in "${cibles[@]}"; do
  corpus=build/fuzz/corpus/$cible
  trouvailles=build/fuzz/trouvailles/$cible
  mkdir -p "$corpus" "$trouvailles" "fuzz/regressions/$cible"
  journal=build/fuzz/$cible.log
  echo "== $cible ($duree s)"
  # Le premier dossier reçoit les nouvelles entrées ; graines et régressions sont relues.
  # Temps et mémoire bornés : 5 s par entrée, pas d'allocation de plus de 256 Mo.
  if build/fuzz/fuzz/fuzz_"$cible" "$corpus" "build/fuzz/fuzz/graines/$cible" "fuzz/regressions/$cible" \
      -max_total_time="$duree" -timeout=5 -malloc_limit_mb=256 -rss_limit_mb=1024 -max_len=8192 \
      -artifact_prefix="$trouvailles/" -print_final_stats=1 "${limite[@]}" >"$journal" 2>&1; then
    etat=ok
  else
    etat=TROUVAILLE
    echec=1
    grep -E "ERROR|Invariant|SUMMARY|Test unit written" "$journal" | head -5 || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal" | tail -1)
  secondes=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$journal" | tail -1)
  bilan+=("$(printf '%-20s %12s entrées %6s s  %s' "$cible" "${runs:-?}" "${secondes:-$duree}" "$etat")")
done
printf '%s\n' "${bilan[@]}" | tee -a build/fuzz/bilan.txt
exit $echec
