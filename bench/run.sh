#!/bin/sh
# Runs every speed case of bench_velocita in a process of its own and prints a table.
#   bench/run.sh [build folder] [archive folder] [customers] [calls] [rounds]
# The archives are written once into the archive folder and reused while their sizes agree.
set -e
BUILD=${1:-build}
DATA=${2:-/tmp/telvarno_bench}
CLIENTI=${3:-100000}
CHIAMATE=${4:-1000000}
ROUNDS=${5:-5}
BIN=$BUILD/bench/bench_velocita
export QT_QPA_PLATFORM=offscreen
mkdir -p "$DATA"
if [ "$(cat "$DATA/sizes" 2>/dev/null)" != "$CLIENTI $CHIAMATE" ]; then
  "$BIN" genera "$DATA" "$CLIENTI" "$CHIAMATE"
  echo "$CLIENTI $CHIAMATE" > "$DATA/sizes"
fi
echo "| case | detail | min ms | median ms | reference min/median ms | ratio | peak MB |"
echo "|---|---|---|---|---|---|---|"
for c in clienti_rossi clienti_tutti chiamate_1 chiamate_3 chiamate_tutte griglia scelta export_clienti export_chiamate scheda_passo; do
  "$BIN" "$c" "$DATA" "$ROUNDS" 2>/dev/null | grep '^RESULT|' | sed "s/^RESULT|//; s/|/ | /g; s/^/| /; s/$/ |/"
done
