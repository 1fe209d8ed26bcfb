#!/usr/bin/env bash
# Vérifie l'installation et le paquet Debian d'une construction déjà faite (par défaut
# build/werror, la Release de tests.sh) :
#     ./scripts/installation.sh [DOSSIER]
# 1. cmake --install dans DOSSIER/installation : fichiers attendus, exemple octet pour octet,
#    desktop-file-validate, appstreamcli validate, pages de manuel lues par groff sans
#    avertissement, krt-verif et krt-releve lancés sur l'exemple installé, là où il est.
# 2. cpack -G DEB : dépendances déclarées, dpkg -x dans DOSSIER/paquet/racine, les mêmes
#    fichiers que l'installation, bibliothèques trouvées, krt-verif --help, krt-verif et
#    krt-releve sur l'exemple du paquet.
set -euo pipefail
cd "$(dirname "$0")/.."
depot=$(pwd)
bash scripts/installer.sh desktop-file-utils appstream dpkg-dev groff-base
b=$(cd "${1:-build/werror}" && pwd)
cmake --build "$b" -j "$(nproc)" >/dev/null  # rien à faire après tests.sh ; sinon à jour

echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# Lance une commande : son code de sortie et le début de sa sortie standard sont ceux
# attendus ; en erreur (code 2 ou plus), la sortie standard reste vide.
attendre() {  # code, début de la sortie, commande...
  local code_attendu=$1 debut=$2 sortie code=0
  shift 2
  sortie=$("$@" 2>/dev/null) || code=$?
  [ "$code" -eq "$code_attendu" ] || echec "$* : code $code au lieu de $code_attendu"
  [[ "$sortie" == "$debut"* ]] || echec "$* : sortie « $sortie » au lieu de « $debut… »"
  [ "$code" -lt 2 ] || [ -z "$sortie" ] || echec "$* : sortie standard non vide en erreur"
}

# krt.ini de l'exemple, la ligne après [REP] remplacée par un dossier.
ini_rep() {  # krt.ini, dossier
  sed '/^\[REP\]\r$/{n;s|.*|'"$(printf '%s/' "$2" | sed 's/[&|\\]/\\&/g')"'\r|}' "$1"
}

# Les quatre codes de sortie de krt-verif sur un championnat d'exemple.
verifier_exemple() {  # krt-verif, dossier de l'exemple, options...
  local exe=$1 dossier=$2
  shift 2
  (
    cd "$dossier"
    attendre 0 "Equipe correcte" "$exe" "$@" 7D1J12.ord equipe07.bsn
    attendre 1 "Erreurs présentes <" "$exe" "$@" 12D1J12.ord equipe12.bsn
    attendre 2 "" "$exe" "$@" 7D1J12.ord absent.bsn
    attendre 64 "" "$exe" "$@" 7D1J12.ord
  )
}

echo "-- cmake --install"
inst=$b/installation
u=$inst/usr
rm -rf "$inst"
cmake --install "$b" --prefix "$u" >/dev/null
fichiers=(bin/krt-arbitre bin/krt-verif bin/krt-releve bin/krt-courrier
  share/applications/fr.krt.arbitre.desktop share/metainfo/fr.krt.arbitre.metainfo.xml
  share/icons/hicolor/scalable/apps/krt-arbitre.svg
  share/man/fr/man1/krt-arbitre.1.gz share/man/fr/man1/krt-verif.1.gz share/man/fr/man1/krt-courrier.1.gz
  share/man/fr/man1/krt-releve.1.gz share/man/man1/krt-releve.1.gz
  share/man/man1/krt-arbitre.1.gz share/man/man1/krt-verif.1.gz share/man/man1/krt-courrier.1.gz)
for f in "${fichiers[@]}"; do [ -s "$u/$f" ] || echec "$u/$f absent"; done
for f in krt-arbitre krt-verif krt-releve krt-courrier; do [ -x "$u/bin/$f" ] || echec "$f non exécutable"; done
grep -qx 'Icon=krt-arbitre' "$u/share/applications/fr.krt.arbitre.desktop" || echec "Icon"
avis=$(desktop-file-validate "$u/share/applications/fr.krt.arbitre.desktop" 2>&1) \
  && [ -z "$avis" ] || echec "desktop-file-validate : $avis"
appstreamcli validate --no-net "$u/share/metainfo/fr.krt.arbitre.metainfo.xml" >/dev/null \
  || echec "appstreamcli validate"
appstreamcli validate-tree --no-net "$inst" >/dev/null || echec "appstreamcli validate-tree"
for page in "$u"/share/man/*/man1/*.1.gz "$u"/share/man/man1/*.1.gz; do
  avis=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -K utf8 -ww -z 2>&1)
  [ -z "$avis" ] || echec "$page : $avis"
done
ex=$u/share/krt-arbitre/exemple
diff -r --exclude=krt.ini "$depot/exemple" "$ex" || echec "exemple installé différent"
ini_rep "$depot/exemple/krt.ini" "$ex" | cmp -s - "$ex/krt.ini" || echec "[REP] de l'exemple installé"
verifier_exemple "$u/bin/krt-verif" "$ex"
# La boîte de l'exemple relevée à blanc : un bloc écrit, un inchangé, un ignoré (code 1).
releve_attendu=$'07\t07D1J12.ord\tcanaris@exemple.org\t2026-12-12T08:00:00Z\t\xc3\xa9crit\t\n12\t12D1J12.ord'
attendre 1 "$releve_attendu" env -C "$ex" "$u/bin/krt-releve" --essai courrier.mbox

echo "-- cpack -G DEB"
rm -rf "$b/paquet"
(cd "$b" && cpack -G DEB >"$b/cpack.log" 2>&1) || { cat "$b/cpack.log"; echec "cpack"; }
paquets=("$b"/paquet/krt-arbitre_*.deb)
[ ${#paquets[@]} -eq 1 ] && [ -f "${paquets[0]}" ] || echec "paquet .deb introuvable"
deb=${paquets[0]}
dependances=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for d in libqt6widgets6 libqt6gui6 libqt6core6 libxcb1 libgmime-3.0-0 xdg-utils; do
  grep -qx "$d" <<<"$dependances" || echec "dépendance $d non déclarée"
done
r=$b/paquet/racine
dpkg -x "$deb" "$r"
diff <(cd "$inst" && find . ! -type d | sort) <(cd "$r" && find . ! -type d | sort) \
  || echec "le paquet n'a pas les fichiers de l'installation"
for f in krt-arbitre krt-verif krt-releve; do
  ! ldd "$r/usr/bin/$f" | grep -q "not found" || echec "$f : bibliothèque introuvable"
done
attendre 0 "usage : krt-verif" "$r/usr/bin/krt-verif" --help
attendre 0 "usage : krt-releve" "$r/usr/bin/krt-releve" --help
attendre 64 "" "$r/usr/bin/krt-releve"
attendre 0 "" "$r/usr/bin/krt-courrier"
ex=$r/usr/share/krt-arbitre/exemple
ini_rep "$depot/exemple/krt.ini" /usr/share/krt-arbitre/exemple | cmp -s - "$ex/krt.ini" \
  || echec "[REP] de l'exemple du paquet"
# Ce [REP] vise /usr/share, absent ici : les réglages viennent d'une copie qui vise la racine.
ini_rep "$ex/krt.ini" "$ex" >"$b/paquet/krt.ini"
verifier_exemple "$r/usr/bin/krt-verif" "$ex" --ini "$b/paquet/krt.ini"
attendre 1 "$releve_attendu" "$r/usr/bin/krt-releve" --essai --ini "$b/paquet/krt.ini" "$ex/courrier.mbox"
echo "Installation et paquet : ${deb#"$depot"/}"
