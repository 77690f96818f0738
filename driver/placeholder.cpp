// Placeholder until this subsystem lands; remove when the folder has real sources.
