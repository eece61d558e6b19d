"""Mission content: (filled in below)."""

FIELDS = ()  # the level fields this module reads


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    return {}


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    return []
