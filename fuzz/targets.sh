# The fuzz targets as "target seed-corpus dictionary", read by smoke.sh and run-long.sh.
# fuzz_graph draws what structure files load, so it starts from their corpus.
fuzz_targets=(
    "fuzz_numtext numtext numtext"
    "fuzz_symmetry symmetry symmetry"
    "fuzz_positional positional atoms"
    "fuzz_structurefile structurefile structurefile"
    "fuzz_cifimport cifimport cif"
    "fuzz_paraminterpret paraminterpret paraminterpret"
    "fuzz_thermaltext thermaltext atoms"
    "fuzz_graph structurefile structurefile"
)
