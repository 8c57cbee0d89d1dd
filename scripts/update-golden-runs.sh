#!/bin/bash
# Rewrites the golden files with what the current build plays: the summary lines
# of tests/app/golden_runs.txt, and the golden recordings (tests/app/recordings/,
# recorded afresh with the driver) with their lines in tests/app/golden_recordings.txt.
# Run it when play changes on purpose, look at the diff, and commit it with the
# change. Builds the release preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release -j4 --target pursuit test_app
PURSUIT_UPDATE_GOLDEN=1 build/release/tests/test_app \
  --gtest_filter='HeadlessProgramTest.GoldenRunsGiveTheirExactSummaryLine:HeadlessProgramTest.GoldenRecordingsReplayToTheirExactSummaryLine'
git --no-pager diff --stat -- tests/app/golden_runs.txt tests/app/golden_recordings.txt \
  tests/app/recordings
