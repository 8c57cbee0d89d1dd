#!/bin/bash
# Rewrites tests/app/golden_runs.txt with the summary lines the current build
# gives. Run it when play changes on purpose, look at the diff, and commit it
# with the change. Builds the release preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release -j4 --target pursuit test_app
PURSUIT_UPDATE_GOLDEN=1 build/release/tests/test_app \
  --gtest_filter='HeadlessProgramTest.GoldenRunsGiveTheirExactSummaryLine'
git --no-pager diff --stat -- tests/app/golden_runs.txt
