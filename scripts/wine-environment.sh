# Wine's environment for every Windows program the project runs under Wine: quiet, without the Mono and
# Gecko installers or desktop menu entries. The one place it is written: scripts/wine-run.sh and
# scripts/wine-prefix.sh source it, and the test harness reads it (tests/harness/wine_prefix.cpp), so each
# line is an export of one NAME='value'.
export WINEDEBUG='-all'
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
