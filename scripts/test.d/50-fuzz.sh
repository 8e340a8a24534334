# A minute of fuzzing for each target, after the committed corpus with the
# inputs of every past finding; scripts/fuzz runs them longer.
./scripts/fuzz 60
